<?xml version="1.0" encoding="UTF-8"?>
<!--
  Shared body of XMI-1.2.xsl and XMI-1.1.xsl: turns an XMI 1.1 or 1.2 document holding a UML 1.3 or 1.4
  model into a Talvora diagram document, with every UML relationship as a node of its own.

  Input accepted
  - <XMI> root, or an <XMI> child of the root (single-file projects that wrap the XMI in their own root
    and keep the diagram beside it as <pgml>).
  - Elements are matched by local name only, so "UML:Class", "Class" (exporters that drop the prefix)
    and any namespace URI for the UML prefix all work. References are accepted both as attributes
    holding an id (type="id", participant="id", child="id") and as property elements holding
    <X xmi.idref="id"/>; references that point outside the file (href) are shown by their last
    path segment and never followed.
  - Layout in any of these forms: diagram widgets inside XMI.extension (x, y, width, height), the old
    flat <diagrams> block inside XMI.content, UML:Diagram/UML:DiagramElement geometry strings
    "Left=..;Top=..;Right=..;Bottom=.." and "x, y, w, h", UML 1.4 diagram-interchange GraphNodes
    (positions relative to their container), DiagramData views with <geometry>x, y, w, h</geometry>,
    and <pgml> groups "Fig...[x, y, w, h]".

  Output
  - The root node is the first UML:Model of XMI.content (type "Model"); other top-level elements, the
    stubs of elements outside the export and diagrams whose owner is not a package become its
    children. Nested models (view folders) are packages. Diagrams come first in every package, and
    the root lists actors and use cases last, because the child ordering keeps only actors and use
    cases in a model whose first child is one of them.
  - Relationships are nodes ("Association", "Generalization", "Dependency", "Realization",
    "Abstraction", "Usage", "Include", "Extend", ...) carrying relationshipNode="true". An association
    holds one connectionEnd per end; a related element has a connection to its own end of a binary
    association (so its connection list names the far end), or to the node itself otherwise. Other
    relationships hold two connections, source role first (Client/Supplier, Base/Addition,
    Extension/Base; "Generalization of" the parent, "Specialized by" the child), and each related
    element has a connection to the node ("Client of", "Supplier of", ..., "Generalization",
    "Specialization"). Each such connection carries <direct> children: the connections that
    XMI2.xsl puts in its place when relationships are not wanted as nodes.
  - Transitions are connections "Transition target" from the source state and "Transition source"
    back from the target; their labels are kept as "Diagram text" attributes of the source state.
  - Collaborations hold their roles and, per message, a "Message sender" and a "Message recipient"
    node named "<role> at time <n>", n being the message's place in its interaction.

  Elements shown on a diagram
  - Each diagram is a node whose type ends in "Diagram" and whose children are views: a view is a
    node with the id "<diagram id>/<element id>", the name, type, features, stereotypes and notes of
    the element it shows and a "location" at the centre of its box. Only the first view of an
    element on a diagram is kept (lifelines are the exception: every lifeline is a view of its own,
    "<diagram id>/<widget id>"). Relationships drawn on the diagram are views too
    ("<diagram id>/<relationship id>", ends "<diagram id>/<end id>"), placed midway between the
    elements they join, and they join the views, not the model elements. So the model tree keeps the
    XMI ids untouched, every id stays unique, and the keypad directions work inside a diagram.
  - The model element lists its views as connections "Shown on <diagram name> as". Views do not
    link back: the model element has no position, and a link to it would take a compass slot.
  - Things that exist only on a diagram (states and transitions of tools that keep no state machine
    in the model, lifelines and messages, notes, boxes, free text, relationships without a model
    element) become views of their own with the widget's id.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:include href="XMI-text.xsl"/>
  <xsl:include href="XMI-features.xsl"/>
  <xsl:include href="XMI-relationships.xsl"/>
  <xsl:include href="XMI-layout.xsl"/>
  <xsl:include href="XMI-umbrello.xsl"/>

  <xsl:output method="xml" encoding="UTF-8" indent="no"/>
  <xsl:strip-space elements="*"/>

  <!--
    'no' when the relationship nodes are only read by XMI2.xsl, which turns them into plain
    connections: they then hold only what it reads (an association's name and its ends' roles,
    multiplicities, aggregation and navigability), without names, notes, positions or links.
  -->
  <xsl:param name="relationshipNodes" select="'yes'"/>
  <xsl:variable name="fullRelationships" select="$relationshipNodes != 'no'"/>

  <!--
    Every lookup goes through keys. libxslt builds a key by walking the whole document and spends a few
    microseconds on every node it files, so there are few keys, their patterns test attributes before
    names, and they file only what is looked up.
    Talvora itself files every key of this stylesheet and of XMI-layout.xsl in one walk of the input
    (src/documents/xmikeyindex.cpp), with the same entries: it does so only while each definition is
    written exactly as that file knows it, so a key changed here must be changed there too, or
    Talvora falls back to libxslt's slower keys (the key index test says which).
    Model elements by id: widgets reuse the ids of the elements they show and always carry "x" or
    "widgetaid". Association ends, multiplicities, parameters, expressions and tagged values are never
    looked up, and libxml2 stops growing a hash table at 16384 buckets, so every entry left out
    keeps the lookups short.
  -->
  <xsl:key name="id"
           match="*[@xmi.id][not(@x)][not(@widgetaid)][not(contains('|AssociationEnd|AssociationEndRole|LinkEnd|Multiplicity|MultiplicityRange|Parameter|TaggedValue|Expression|BooleanExpression|ProcedureExpression|ActionExpression|Method|', concat('|', local-name(), '|')))]"
           use="@xmi.id"/>
  <!--
    Relationships, comments, note links, messages, diagrams and diagram views, by the ids they refer to,
    whether in attribute form (child="id") or through property elements holding <X xmi.idref="id"/>
    (an association refers to its ends' elements). A lookup keeps the elements that refer in the role
    it wants.
  -->
  <xsl:key name="refs"
           match="*[@xmi.id][contains('|Association|AssociationRole|Link|AssociationClass|Generalization|Dependency|Abstraction|Usage|Permission|Binding|Include|Extend|Transition|Comment|EANoteLink|Diagram|mdElement|Uml1SemanticModelBridge|Message|', concat('|', local-name(), '|'))]"
           use="@child | @parent | @subtype | @supertype | @client | @supplier | @base | @addition | @extension
                | @source | @target | @annotatedElement | @owner | @sender | @receiver
                | */@xmi.idref | */*/@xmi.idref | */*/@type | */*/@participant | */*/@instance | */*/*/*/@xmi.idref
                | */*/*[local-name()='AssociationEnd.participant']/*/@xmi.id"/>

  <!-- Local name of a model element to node type; "" means the element is not a node. -->
  <xsl:variable name="nodeTypes"
    select="concat('|Model=Package|Package=Package|Subsystem=Package|Class=Class|AssociationClass=Class',
            '|Interface=Interface|DataType=Data Type|Primitive=Data Type|ProgrammingLanguageDataType=Data Type',
            '|Enumeration=Enumeration|Actor=Actor|UseCase=UseCase|Component=Component|Node=Node',
            '|Artifact=Artifact|Signal=Signal|Exception=Exception|Object=Object|Instance=Object',
            '|ComponentInstance=Object|NodeInstance=Object|DataValue=Object|UseCaseInstance=Object',
            '|SubsystemInstance=Object|LinkObject=Object|ClassifierRole=Object|Collaboration=Collaboration',
            '|StateMachine=State Machine|ActivityGraph=State Machine|SimpleState=SimpleState',
            '|ActionState=SimpleState|CallState=SimpleState|ObjectFlowState=SimpleState|SynchState=SimpleState',
            '|StubState=SimpleState|CompositeState=CompositeState|SubactivityState=CompositeState',
            '|SubmachineState=CompositeState|FinalState=FinalState|Pseudostate=Pseudostate|Comment=Comment',
            '|Association=Association|AssociationRole=Association|Link=Link|Generalization=Generalization',
            '|Dependency=Dependency|Abstraction=Abstraction|Usage=Usage|Permission=Permission|Binding=Binding',
            '|Include=Include|Extend=Extend|Partition=Partition|EAStub=|')"/>

  <!-- ============================================================ root -->

  <xsl:template match="/">
    <xsl:variable name="xmi" select="(/*[local-name()='XMI'] | /*/*[local-name()='XMI'])[1]"/>
    <diagram type="uml" languageVersion="1000">
      <xsl:for-each select="$xmi/*[local-name()='XMI.content'][1]">
        <xsl:call-template name="root-node"/>
      </xsl:for-each>
    </diagram>
  </xsl:template>

  <!-- Context: XMI.content. -->
  <xsl:template name="root-node">
    <xsl:variable name="model" select="*[local-name()='Model'][1]"/>
    <xsl:variable name="others" select="*[not(local-name()='Model' and count(.|$model)=1)]
                                        | *[local-name()='umlobjects']/*"/>
    <xsl:choose>
      <xsl:when test="$model">
        <xsl:for-each select="$model">
          <xsl:call-template name="classifier-node">
            <xsl:with-param name="type" select="'Model'"/>
            <xsl:with-param name="extra" select="$others"/>
          </xsl:call-template>
        </xsl:for-each>
      </xsl:when>
      <xsl:otherwise>
        <node id="XMI.content" name="Model" type="Model">
          <xsl:call-template name="orphan-diagrams"/>
          <xsl:apply-templates select="$others[not(local-name()='Actor' or local-name()='UseCase')]" mode="element"/>
          <xsl:apply-templates select="$others[local-name()='Actor' or local-name()='UseCase']" mode="element"/>
          <xsl:call-template name="stubs"/>
        </node>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Elements the export only refers to (EA writes them as stubs): nodes, so that relationships reach them. -->
  <xsl:template name="stubs">
    <xsl:variable name="stubs" select="(/XMI | /*/XMI)/XMI.extensions/EAStub[@xmi.id]"/>
    <xsl:if test="$stubs">
      <node id="{concat('external-', $stubs[1]/@xmi.id)}" name="Elements outside this export" type="Package">
        <xsl:for-each select="$stubs">
          <xsl:call-template name="classifier-node">
            <xsl:with-param name="type">
              <xsl:call-template name="stub-type"/>
            </xsl:with-param>
          </xsl:call-template>
        </xsl:for-each>
      </node>
    </xsl:if>
  </xsl:template>

  <xsl:template name="stub-type">
    <xsl:variable name="mapped" select="substring-before(substring-after($nodeTypes, concat('|', @UMLType, '=')), '|')"/>
    <xsl:choose>
      <xsl:when test="$mapped != ''"><xsl:value-of select="$mapped"/></xsl:when>
      <xsl:when test="@UMLType != ''"><xsl:value-of select="@UMLType"/></xsl:when>
      <xsl:otherwise>Class</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- ============================================================ model elements -->

  <xsl:template match="*" mode="element">
    <xsl:variable name="ln" select="local-name()"/>
    <xsl:variable name="type" select="substring-before(substring-after($nodeTypes, concat('|', $ln, '=')), '|')"/>
    <xsl:choose>
      <xsl:when test="$type = ''"/>
      <!-- a reference to an element of another file, not a definition -->
      <xsl:when test="not(@xmi.id)"/>
      <!-- an element some exporters write more than once: the first copy stands for all -->
      <xsl:when test="@xmi.id and count(. | key('id', @xmi.id)[1]) != 1"/>
      <!-- the root class every EA export starts with -->
      <xsl:when test="$ln = 'Class' and @name = 'EARootClass' and @isRoot = 'true'"/>
      <xsl:when test="$type = 'Association' or $type = 'Link'">
        <xsl:call-template name="association-node"/>
      </xsl:when>
      <xsl:when test="not($fullRelationships) and contains('|Generalization|Dependency|Abstraction|Usage|Permission|Binding|Include|Extend|', concat('|', $type, '|'))">
        <xsl:call-template name="relationship-placeholder"><xsl:with-param name="type" select="$type"/></xsl:call-template>
      </xsl:when>
      <xsl:when test="$type = 'Generalization'">
        <xsl:call-template name="generalization-node"/>
      </xsl:when>
      <xsl:when test="$type = 'Dependency' or $type = 'Abstraction' or $type = 'Usage' or $type = 'Permission'
                      or $type = 'Binding' or $type = 'Include' or $type = 'Extend'">
        <xsl:call-template name="dependency-node"/>
      </xsl:when>
      <xsl:when test="$type = 'Comment'">
        <xsl:call-template name="comment-node"/>
      </xsl:when>
      <xsl:when test="$type = 'State Machine'">
        <xsl:call-template name="state-machine-node"/>
      </xsl:when>
      <!-- EA's "Collaborations" hold diagram furniture (boundaries, package references), not roles -->
      <xsl:when test="$type = 'Collaboration' and not(*[local-name()='Collaboration.interaction'])
                      and not(*[local-name()='Namespace.ownedElement']/*[local-name()='ClassifierRole']
                              [not(*[local-name()='ModelElement.taggedValue']/*[@tag='ea_stype'])])">
        <xsl:call-template name="classifier-node">
          <xsl:with-param name="type" select="'Package'"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:when test="$type = 'Collaboration'">
        <xsl:call-template name="collaboration-node"/>
      </xsl:when>
      <!-- a swimlane of an activity graph: the states it holds stay where the graph has them -->
      <xsl:when test="$type = 'Partition'">
        <node id="{@xmi.id}" type="Partition">
          <xsl:call-template name="node-name"><xsl:with-param name="type" select="'Partition'"/></xsl:call-template>
          <xsl:call-template name="notes"/>
          <xsl:for-each select="*[local-name()='Partition.contents']/*/@xmi.idref">
            <connection href="{.}" relationship="Contains"/>
          </xsl:for-each>
        </node>
      </xsl:when>
      <xsl:when test="$type = 'Pseudostate'">
        <xsl:call-template name="classifier-node">
          <xsl:with-param name="type">
            <xsl:call-template name="pseudostate-type"/>
          </xsl:with-param>
        </xsl:call-template>
      </xsl:when>
      <xsl:when test="$ln = 'ClassifierRole' and *[local-name()='ModelElement.taggedValue']/*[@tag='ea_stype']">
        <!-- EA keeps diagram furniture (boundaries, texts, package references) as classifier roles -->
        <xsl:call-template name="classifier-node">
          <xsl:with-param name="type" select="*[local-name()='ModelElement.taggedValue']/*[@tag='ea_stype']/@value"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="classifier-node">
          <xsl:with-param name="type">
            <xsl:call-template name="class-type"><xsl:with-param name="type" select="$type"/></xsl:call-template>
          </xsl:with-param>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A class marked as an interface (a flag or the stereotype «interface») is an interface; «enumeration», an enumeration. -->
  <xsl:template name="class-type">
    <xsl:param name="type"/>
    <xsl:choose>
      <xsl:when test="$type = 'Class' and (@isInterface = 'true' or @stereotype or *[local-name()='ModelElement.stereotype'])">
        <xsl:variable name="stereotypes"><xsl:call-template name="stereotype-names"/></xsl:variable>
        <xsl:choose>
          <xsl:when test="@isInterface = 'true' or contains(translate($stereotypes, $upperCase, $lowerCase), '|interface|')">Interface</xsl:when>
          <xsl:when test="contains(translate($stereotypes, $upperCase, $lowerCase), '|enumeration|')
                          or contains(translate($stereotypes, $upperCase, $lowerCase), '|enum|')">Enumeration</xsl:when>
          <xsl:otherwise><xsl:value-of select="$type"/></xsl:otherwise>
        </xsl:choose>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$type"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="pseudostate-type">
    <xsl:variable name="kind" select="string((@kind | *[local-name()='Pseudostate.kind']/@xmi.value)[1])"/>
    <xsl:choose>
      <xsl:when test="$kind = '' or $kind = 'initial'">Pseudostate</xsl:when>
      <xsl:when test="$kind = 'deepHistory'">Deep History</xsl:when>
      <xsl:when test="$kind = 'shallowHistory'">Shallow History</xsl:when>
      <xsl:when test="$kind = 'choice' or $kind = 'branch'">Choice</xsl:when>
      <xsl:when test="$kind = 'junction'">Junction</xsl:when>
      <xsl:when test="$kind = 'fork'">Fork</xsl:when>
      <xsl:when test="$kind = 'join'">Join</xsl:when>
      <xsl:when test="$kind = 'final'">FinalState</xsl:when>
      <xsl:otherwise>Pseudostate</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Node type of a model element, as a view shows it. -->
  <xsl:template name="element-type">
    <xsl:variable name="ln" select="local-name()"/>
    <xsl:variable name="type" select="substring-before(substring-after($nodeTypes, concat('|', $ln, '=')), '|')"/>
    <xsl:choose>
      <xsl:when test="$ln = 'Pseudostate'"><xsl:call-template name="pseudostate-type"/></xsl:when>
      <xsl:when test="$ln = 'EAStub'"><xsl:call-template name="stub-type"/></xsl:when>
      <!-- a model drawn on a diagram is a package there: only the root is the model -->
      <xsl:when test="$ln = 'Model'">Package</xsl:when>
      <xsl:when test="$ln = 'ClassifierRole' and *[local-name()='ModelElement.taggedValue']/*[@tag='ea_stype']">
        <xsl:value-of select="*[local-name()='ModelElement.taggedValue']/*[@tag='ea_stype']/@value"/>
      </xsl:when>
      <xsl:when test="$type != ''">
        <xsl:call-template name="class-type"><xsl:with-param name="type" select="$type"/></xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$ln"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>


  <!--
    A node for a classifier, package or model. $extra: further elements to list as children (the root
    collects the top-level elements beside the model).
  -->
  <xsl:template name="classifier-node">
    <xsl:param name="type"/>
    <xsl:param name="extra" select="/.."/>
    <xsl:variable name="id" select="string(@xmi.id)"/>
    <!-- some exporters define a class inside the association end that first uses it -->
    <xsl:variable name="owned" select="*[local-name()='Namespace.ownedElement' or local-name()='ModelElement.behavior'
                                         or local-name()='CompositeState.subvertex']/*
                                       | *[local-name()='Namespace.ownedElement']/*[local-name()='Association']/*[local-name()='Association.connection']
                                         /*/*[local-name()='AssociationEnd.participant']/*[@xmi.id]
                                       | $extra"/>
    <node id="{$id}" type="{$type}">
      <xsl:call-template name="node-name"><xsl:with-param name="type" select="$type"/></xsl:call-template>
      <xsl:call-template name="features"/>
      <xsl:call-template name="notes"/>
      <xsl:if test="$type = 'Model' or $type = 'Package'">
        <xsl:call-template name="owned-diagrams"/>
      </xsl:if>
      <xsl:choose>
        <xsl:when test="$type = 'Model'">
          <xsl:variable name="dataTypes" select="$owned[contains('|DataType|Primitive|ProgrammingLanguageDataType|', concat('|', local-name(), '|'))]"/>
          <xsl:call-template name="orphan-diagrams"/>
          <xsl:apply-templates select="$owned[not(local-name()='Actor' or local-name()='UseCase')][count(. | $dataTypes) != count($dataTypes)]"
                               mode="element"/>
          <!-- the model's own data types together, after the user's elements -->
          <xsl:if test="$dataTypes">
            <node id="{$id}/data-types" name="Data types" type="Package">
              <xsl:apply-templates select="$dataTypes" mode="element"/>
            </node>
          </xsl:if>
          <xsl:apply-templates select="$owned[local-name()='Actor' or local-name()='UseCase']" mode="element"/>
          <xsl:call-template name="stubs"/>
        </xsl:when>
        <xsl:otherwise>
          <!-- data types, and packages that hold nothing else (a tool's built-in types), come last -->
          <xsl:variable name="last" select="$owned[contains('|DataType|Primitive|ProgrammingLanguageDataType|', concat('|', local-name(), '|'))]
                                            | $owned[local-name() = 'Package' or local-name() = 'Model'][*[local-name()='Namespace.ownedElement']/*]
                                                    [not(*[local-name()='Namespace.ownedElement']/*[not(contains('|DataType|Primitive|ProgrammingLanguageDataType|Stereotype|', concat('|', local-name(), '|')))])]"/>
          <xsl:apply-templates select="$owned[count(. | $last) != count($last)]" mode="element"/>
          <xsl:apply-templates select="$last" mode="element"/>
        </xsl:otherwise>
      </xsl:choose>
      <xsl:call-template name="element-connections"/>
      <xsl:call-template name="shown-on"/>
    </node>
  </xsl:template>

  <!-- The element's own name, shortened when long; nothing when it has none. -->
  <xsl:template name="name-attribute">
    <xsl:if test="normalize-space(@name) != ''">
      <xsl:attribute name="name">
        <xsl:call-template name="shortened"><xsl:with-param name="text" select="@name"/></xsl:call-template>
      </xsl:attribute>
    </xsl:if>
  </xsl:template>

  <!--
    The name of a node that stands for a model element: its own name; else, for a state, the text
    of its entry action; else one made from its kind and where it is ("Model", "Package 2 of Shop",
    "State machine of Elevator", "Junction of Order"). Start and final states and relationships
    are left to the naming, which names them from what they join.
  -->
  <xsl:template name="node-name">
    <xsl:param name="type"/>
    <xsl:variable name="name">
      <xsl:call-template name="readable-name"><xsl:with-param name="type" select="$type"/></xsl:call-template>
    </xsl:variable>
    <xsl:if test="$name != ''">
      <xsl:attribute name="name"><xsl:value-of select="$name"/></xsl:attribute>
    </xsl:if>
  </xsl:template>

  <xsl:template name="readable-name">
    <xsl:param name="type"/>
    <xsl:variable name="ln" select="local-name()"/>
    <!-- the entry action is looked for only when there is no name: variables are worked out at once -->
    <xsl:variable name="actions" select="*[local-name()='State.entry' or local-name()='State.doActivity'][not(normalize-space(current()/@name))]/*"/>
    <xsl:variable name="entry" select="normalize-space(($actions/*[local-name()='Action.script']/*/@body
                                       | $actions/*[local-name()='Action.script']/*/*[local-name()='Expression.body']
                                       | $actions/@name)[normalize-space(.) != ''][1])"/>
    <xsl:choose>
      <xsl:when test="normalize-space(@name) != ''">
        <xsl:call-template name="shortened"><xsl:with-param name="text" select="@name"/></xsl:call-template>
      </xsl:when>
      <xsl:when test="$entry != ''">
        <xsl:call-template name="shortened"><xsl:with-param name="text" select="$entry"/></xsl:call-template>
      </xsl:when>
      <xsl:when test="$type = 'Pseudostate' or $type = 'FinalState'"/>
      <xsl:when test="$type = 'Model'">Model</xsl:when>
      <xsl:otherwise>
        <xsl:variable name="kind">
          <xsl:choose>
            <xsl:when test="$type = 'State Machine'">State machine</xsl:when>
            <xsl:when test="$type = 'SimpleState'">State</xsl:when>
            <xsl:when test="$type = 'CompositeState' and ../../@isConcurrent = 'true'">Region</xsl:when>
            <xsl:when test="$type = 'CompositeState'">Composite state</xsl:when>
            <xsl:when test="$type = 'Deep History'">Deep history</xsl:when>
            <xsl:when test="$type = 'Shallow History'">Shallow history</xsl:when>
            <xsl:otherwise><xsl:value-of select="$type"/></xsl:otherwise>
          </xsl:choose>
        </xsl:variable>
        <!-- a number only among unnamed siblings of the same kind -->
        <xsl:variable name="before" select="count(preceding-sibling::*[local-name() = $ln][normalize-space(@name) = ''][string(@kind) = string(current()/@kind)])"/>
        <xsl:variable name="after" select="count(following-sibling::*[local-name() = $ln][normalize-space(@name) = ''][string(@kind) = string(current()/@kind)])"/>
        <!-- a machine is named after what it describes; anything else after what holds it, but the
             frame of a machine (its top state, often named "top") is passed over -->
        <xsl:variable name="context" select="key('id', @context | *[local-name()='StateMachine.context']/*/@xmi.idref)[1]"/>
        <xsl:variable name="owner" select="($context | ancestor::*[@xmi.id][not(parent::*[local-name()='StateMachine.top'])][1])[last()]"/>
        <xsl:value-of select="$kind"/>
        <xsl:if test="$before + $after &gt; 0"><xsl:value-of select="concat(' ', $before + 1)"/></xsl:if>
        <xsl:text> of </xsl:text>
        <xsl:choose>
          <xsl:when test="$context"><xsl:value-of select="normalize-space($context/@name)"/></xsl:when>
          <xsl:when test="normalize-space($owner/@name) != ''">
            <xsl:call-template name="shortened"><xsl:with-param name="text" select="$owner/@name"/></xsl:call-template>
          </xsl:when>
          <xsl:when test="$owner[local-name() = 'Model'][local-name(..) = 'XMI.content'] or not($owner)">Model</xsl:when>
          <xsl:otherwise>
            <xsl:for-each select="$owner">
              <xsl:call-template name="readable-name">
                <xsl:with-param name="type">
                  <xsl:call-template name="element-type"/>
                </xsl:with-param>
              </xsl:call-template>
            </xsl:for-each>
          </xsl:otherwise>
        </xsl:choose>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Comments: their body as a note, and a connection to every element they annotate. -->
  <xsl:template name="comment-node">
    <xsl:variable name="body">
      <xsl:call-template name="comment-body"/>
    </xsl:variable>
    <node id="{@xmi.id}" type="Comment">
      <xsl:call-template name="comment-name">
        <xsl:with-param name="body" select="$body"/>
      </xsl:call-template>
      <xsl:call-template name="stereotypes"/>
      <xsl:if test="normalize-space($body) != ''">
        <xsl:call-template name="note">
          <xsl:with-param name="text" select="$body"/>
        </xsl:call-template>
      </xsl:if>
      <!-- a message is no node of its own: its sending end stands for it -->
      <xsl:for-each select="@annotatedElement | *[local-name()='Comment.annotatedElement']/*/@xmi.idref
                            | key('refs', @xmi.id)[local-name() = 'EANoteLink'][@source = current()/@xmi.id]/@target">
        <connection href="{concat(., substring('/sender', 1, 7 * boolean(key('id', .)[local-name() = 'Message'])))}" relationship="Annotates"/>
      </xsl:for-each>
      <xsl:call-template name="shown-on"/>
    </node>
  </xsl:template>

  <!-- A comment is named by the first line of its text; one without text by what it annotates. -->
  <xsl:template name="comment-name">
    <xsl:param name="body"/>
    <xsl:variable name="annotated" select="key('id', @annotatedElement | *[local-name()='Comment.annotatedElement']/*/@xmi.idref)[normalize-space(@name) != ''][1]"/>
    <xsl:choose>
      <xsl:when test="normalize-space($body) != ''">
        <xsl:call-template name="short-name"><xsl:with-param name="text" select="$body"/></xsl:call-template>
      </xsl:when>
      <xsl:when test="$annotated">
        <xsl:attribute name="name">
          <xsl:call-template name="shortened"><xsl:with-param name="text" select="concat('Comment on ', $annotated/@name)"/></xsl:call-template>
        </xsl:attribute>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="node-name"><xsl:with-param name="type" select="'Comment'"/></xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="state-machine-node">
    <xsl:variable name="top" select="*[local-name()='StateMachine.top']/*"/>
    <node id="{@xmi.id}" type="State Machine">
      <xsl:call-template name="node-name"><xsl:with-param name="type" select="'State Machine'"/></xsl:call-template>
      <xsl:call-template name="features"/>
      <xsl:call-template name="notes"/>
      <!-- the top state is only the frame of the machine: its contents are the machine's states -->
      <xsl:apply-templates mode="element"
        select="$top/*[local-name()='CompositeState.subvertex']/* | $top[not(local-name()='CompositeState')]"/>
      <xsl:apply-templates select="*[local-name()='Namespace.ownedElement' or local-name()='ActivityGraph.partition']/*"
                           mode="element"/>
      <!-- after the states, so that the machine is still ordered as a state diagram -->
      <xsl:call-template name="owned-diagrams"/>
      <xsl:call-template name="shown-on"/>
    </node>
  </xsl:template>

  <xsl:template name="collaboration-node">
    <xsl:variable name="messages" select="*[local-name()='Collaboration.interaction']/*/*[local-name()='Interaction.message']/*[@xmi.id]"/>
    <node id="{@xmi.id}" type="Collaboration">
      <xsl:call-template name="node-name"><xsl:with-param name="type" select="'Collaboration'"/></xsl:call-template>
      <xsl:call-template name="features"/>
      <xsl:call-template name="notes"/>
      <!-- the roles in a package of their own: only message ends are laid out along lifelines -->
      <xsl:if test="*[local-name()='Namespace.ownedElement']/*">
        <node id="{@xmi.id}/roles" type="Package">
          <xsl:attribute name="name">
            <xsl:text>Roles of </xsl:text>
            <xsl:call-template name="readable-name"><xsl:with-param name="type" select="'Collaboration'"/></xsl:call-template>
          </xsl:attribute>
          <xsl:apply-templates select="*[local-name()='Namespace.ownedElement']/*" mode="element"/>
        </node>
      </xsl:if>
      <xsl:for-each select="$messages">
        <xsl:call-template name="message-nodes">
          <xsl:with-param name="time" select="position()"/>
        </xsl:call-template>
      </xsl:for-each>
      <xsl:call-template name="owned-diagrams"/>
      <xsl:call-template name="shown-on"/>
    </node>
  </xsl:template>

  <!-- A message of an interaction: its two ends on the lifelines. Context: UML:Message. -->
  <xsl:template name="message-nodes">
    <xsl:param name="time"/>
    <xsl:variable name="sender" select="key('id', @sender | *[local-name()='Message.sender']/*/@xmi.idref)[1]"/>
    <xsl:variable name="receiver" select="key('id', @receiver | *[local-name()='Message.receiver']/*/@xmi.idref)[1]"/>
    <xsl:variable name="label">
      <xsl:call-template name="message-label"/>
    </xsl:variable>
    <node id="{@xmi.id}/sender" name="{concat($sender/@name, ' at time ', $time)}" type="Message sender">
      <xsl:call-template name="message-text">
        <xsl:with-param name="label" select="$label"/>
      </xsl:call-template>
      <xsl:call-template name="notes"/>
      <connection href="{@xmi.id}/recipient" relationship="{normalize-space(concat('Sends ', $label, ' to'))}"/>
    </node>
    <node id="{@xmi.id}/recipient" name="{concat($receiver/@name, ' at time ', $time)}" type="Message recipient">
      <xsl:call-template name="message-text">
        <xsl:with-param name="label" select="$label"/>
      </xsl:call-template>
      <connection href="{@xmi.id}/sender" relationship="{normalize-space(concat('Receives ', $label, ' from'))}"/>
    </node>
  </xsl:template>

  <xsl:template name="message-label">
    <xsl:variable name="action" select="key('id', @action | *[local-name()='Message.action']/*/@xmi.idref)[1]"/>
    <xsl:choose>
      <xsl:when test="normalize-space(@name) != ''"><xsl:value-of select="normalize-space(@name)"/></xsl:when>
      <xsl:when test="normalize-space($action/@name) != ''"><xsl:value-of select="normalize-space($action/@name)"/></xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="normalize-space($action/*[local-name()='Action.script']/*/@body)"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="message-text">
    <xsl:param name="label"/>
    <xsl:if test="$label != ''">
      <attribute name="{concat('Message ', $label)}" type="Diagram text"/>
    </xsl:if>
  </xsl:template>

  <!-- A model element's links to the views that show it, one per diagram. -->
  <xsl:template name="shown-on">
    <xsl:variable name="id" select="string(@xmi.id)"/>
    <xsl:if test="$id != ''">
      <xsl:for-each select="key('umbrello', $id)[@xmi.id = $id][not(parent::messages)][local-name() != 'objectwidget'] | key('viewsByElement', $id) | key('refs', $id)[local-name() = 'mdElement'][elementID/@xmi.idref = $id] | key('refs', $id)[local-name() = 'Uml1SemanticModelBridge'][local-name(..) = 'GraphElement.semanticModel']/../parent::*[ancestor::*[local-name() = 'Diagram']]">
        <xsl:variable name="diagramId"><xsl:call-template name="diagram-of-view"/></xsl:variable>
        <xsl:variable name="first">
          <xsl:call-template name="view-in">
            <xsl:with-param name="diagram" select="$diagramId"/>
            <xsl:with-param name="id" select="$id"/>
          </xsl:call-template>
        </xsl:variable>
        <xsl:if test="$first = generate-id()">
          <xsl:variable name="diagramName"><xsl:call-template name="diagram-name-of-view"/></xsl:variable>
          <connection href="{concat($diagramId, '/', $id)}" relationship="{concat('Shown on ', $diagramName, ' as')}"/>
        </xsl:if>
      </xsl:for-each>
    </xsl:if>
  </xsl:template>

</xsl:stylesheet>

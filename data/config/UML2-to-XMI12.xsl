<?xml version="1.0" encoding="UTF-8"?>
<!--
  UML 2 in XMI 2.x to UML 1.4 in XMI 1.2: the first step of reading a UML 2 file. XMI-1.2.xsl then
  turns the result into a Talvora diagram document, so UML 2 files appear in the tree exactly as the
  UML 1 files of the same tools do.

  Input accepted
  - An xmi:XMI root holding one or more uml:Model, uml:Package or uml:Profile elements, or such an
    element as the root itself (XMI 2.0 to 2.5.1, any UML 2 namespace: OMG, dated OMG, Eclipse UML2).
  - Elements are typed by xmi:type or xsi:type; an element without either gets the type its property
    implies (ownedOperation is an Operation, ownedUseCase a UseCase, lifeline a Lifeline, ...).
    Property elements (packagedElement, ownedAttribute, ...), which XMI never qualifies, are matched
    by name; other elements by local name. XMI's own attributes are xmi:id, xmi:type and xmi:idref
    in the namespace of XMI 2.0: before this step the program gives every XMI 2 namespace of the
    file (each version has its own URI) that URI.
  - References as attributes (one id or several, separated by spaces) or as child elements with
    xmi:idref. A reference into another file (href) is never followed: a type is named by the
    fragment when it is a plain name ("...UMLPrimitiveTypes.library.uml#String" is String), and a
    relationship whose other end lies outside the file is left out.
  - Stereotype applications (elements of profile namespaces with base_* attributes, after the model)
    become stereotypes of the elements they name.
  - Diagrams stored in the tool's own way, each written as a UML:Diagram with one DiagramElement per
    element drawn: Enterprise Architect's xmi:Extension/diagrams, Visual Paradigm's uml:Diagram, and
    GMF notation diagrams (Papyrus .notation and UML Designer .aird files, which the program places
    under the root before this step, and IBM RSA diagrams kept in the model file).

  Output: an XMI 1.2 document in the standard UML 1.4 form (attributes for simple values, property
  elements for features and references), with the ids of the input. Interactions become
  collaborations whose classifier roles are the lifelines, activities become activity graphs,
  regions of more than one become concurrent composite states.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:UML="org.omg.xmi.namespace.UML"
                xmlns:xmi="http://www.omg.org/XMI" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
                exclude-result-prefixes="xmi xsi">

  <xsl:include href="UML2-structure.xsl"/>
  <xsl:include href="UML2-behaviour.xsl"/>
  <xsl:include href="UML2-layout.xsl"/>

  <xsl:output method="xml" encoding="UTF-8" indent="no"/>
  <xsl:strip-space elements="*"/>

  <!--
    Elements are found by their xmi:id with id(): before this step the program makes every "id"
    attribute in a namespace an id of the document, which costs a fraction of the key over every
    element it replaces. Run without the program, this step finds no element by id.
  -->
  <!--
    Stereotype applications by the element they apply to. The pattern has no predicate, which
    building the key would evaluate on every element: only applications have base_ values.
  -->
  <xsl:key name="applied" match="/*/*" use="@*[starts-with(local-name(), 'base_')]"/>

  <!--
    The UML 2 type an element's property implies when it carries no xmi:type; "" for properties that
    need one.
  -->
  <xsl:variable name="impliedTypes"
    select="concat('|ownedUseCase=UseCase|ownedOperation=Operation|ownedAttribute=Property|ownedEnd=Property',
            '|ownedParameter=Parameter|ownedLiteral=EnumerationLiteral|lifeline=Lifeline|message=Message',
            '|ownedComment=Comment|ownedRule=Constraint|generalization=Generalization|region=Region',
            '|interfaceRealization=InterfaceRealization|transition=Transition|include=Include|extend=Extend',
            '|extensionPoint=ExtensionPoint|trigger=Trigger|ownedPort=Port|substitution=Substitution',
            '|operand=InteractionOperand|subvertex=State|connectionPoint=Pseudostate|nestedNode=Node|')"/>

  <!-- ============================================================ root -->

  <xsl:template match="/">
    <xsl:variable name="top" select="/*[not(local-name()='XMI')] | /*[local-name()='XMI']/*"/>
    <xsl:variable name="packages" select="$top[contains('|Model|Package|Profile|', concat('|', local-name(), '|'))]
                                               [not(@*[starts-with(local-name(), 'base_')])]"/>
    <XMI xmi.version="1.2">
      <XMI.header>
        <XMI.documentation>
          <XMI.exporter>
            <xsl:value-of select="(/*/xmi:Documentation/@exporter | /*/xmi:Documentation/*[local-name()='exporter'])[1]"/>
          </XMI.exporter>
        </XMI.documentation>
        <XMI.metamodel xmi.name="UML" xmi.version="1.4"/>
      </XMI.header>
      <XMI.content>
        <xsl:for-each select="$packages[1]">
          <UML:Model>
            <xsl:attribute name="xmi.id"><xsl:call-template name="own-id"/></xsl:attribute>
            <xsl:call-template name="package-body"/>
          </UML:Model>
        </xsl:for-each>
        <xsl:apply-templates select="$packages[position() &gt; 1]" mode="element"/>
        <xsl:call-template name="diagrams"/>
      </XMI.content>
    </XMI>
  </xsl:template>

  <!-- ============================================================ helpers -->

  <!-- The UML 2 type of the context element, without prefix. -->
  <xsl:template name="uml-type">
    <xsl:variable name="declared" select="string((@xmi:type | @xsi:type))"/>
    <xsl:choose>
      <xsl:when test="$declared != ''">
        <xsl:choose>
          <xsl:when test="contains($declared, ':')"><xsl:value-of select="substring-after($declared, ':')"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="$declared"/></xsl:otherwise>
        </xsl:choose>
      </xsl:when>
      <xsl:when test="contains(namespace-uri(), 'UML')"><xsl:value-of select="local-name()"/></xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="substring-before(substring-after($impliedTypes, concat('|', local-name(), '=')), '|')"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!--
    The ids a reference property holds, each followed by a space, from the property's attribute (a
    list of ids) and from its elements' xmi:idref, in that order:
    <xsl:apply-templates select="@general | general/@xmi:idref" mode="ids"/>. Outside references
    (href) have no idref and are left out.
  -->
  <xsl:template match="@*" mode="ids">
    <xsl:value-of select="concat(normalize-space(.), ' ')"/>
  </xsl:template>

  <!--
    The types this conversion shows as nodes: a reference to anything else (a port, a property, a
    collaboration use) stands for the nearest shown element around it.
  -->
  <xsl:variable name="shownTypes"
    select="concat('|Model|Package|Profile|Class|Component|Interface|DataType|PrimitiveType|Enumeration|Actor|UseCase',
            '|Signal|Node|Device|ExecutionEnvironment|Artifact|InstanceSpecification|AssociationClass|Collaboration',
            '|InformationItem|Stereotype|Association|CommunicationPath|StateMachine|ProtocolStateMachine|Activity',
            '|Interaction|Comment|State|FinalState|Pseudostate|Lifeline|InitialNode|ActivityFinalNode|FlowFinalNode',
            '|DecisionNode|MergeNode|ForkNode|JoinNode|CentralBufferNode|DataStoreNode|ActivityParameterNode|ObjectNode',
            '|ExpansionNode|StructuredActivityNode|LoopNode|ConditionalNode|ExpansionRegion|')"/>

  <!-- The id of the element shown for $id: itself or the nearest shown element around it; "" for none. -->
  <xsl:template name="shown-id">
    <xsl:param name="id"/>
    <xsl:for-each select="id($id)[1]">
      <xsl:choose>
        <!-- most references are to an element shown by its type: no need to look at its owners -->
        <xsl:when test="contains($shownTypes, concat('|', substring-after((@xmi:type | @xsi:type), ':'), '|'))">
          <xsl:value-of select="@xmi:id"/>
        </xsl:when>
        <xsl:otherwise>
          <xsl:for-each select="ancestor-or-self::*[@xmi:id]
                                  [contains($shownTypes, concat('|', substring-after((@xmi:type | @xsi:type), ':'), '|'))
                                   or substring((@xmi:type | @xsi:type), string-length((@xmi:type | @xsi:type)) - 5) = 'Action'
                                   or (not((@xmi:type | @xsi:type))
                                       and (contains('|ownedUseCase|lifeline|subvertex|connectionPoint|', concat('|', local-name(), '|'))
                                            or (contains(namespace-uri(), 'UML') and contains($shownTypes, concat('|', local-name(), '|')))))][1]">
            <xsl:value-of select="@xmi:id"/>
          </xsl:for-each>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <!-- The id the context element is written with: its own, or one made up when it has none. -->
  <xsl:template name="own-id">
    <xsl:variable name="id" select="string(@xmi:id)"/>
    <xsl:value-of select="$id"/>
    <xsl:if test="$id = ''"><xsl:value-of select="generate-id()"/></xsl:if>
  </xsl:template>

  <!-- For each id of the space-separated $ids shown in this file: <$element xmi.idref="id"/> of what stands for it. -->
  <xsl:template name="id-refs">
    <xsl:param name="ids"/>
    <xsl:param name="element" select="'UML:ModelElement'"/>
    <xsl:variable name="list" select="normalize-space($ids)"/>
    <xsl:if test="$list != ''">
      <xsl:variable name="first">
        <xsl:call-template name="shown-id"><xsl:with-param name="id" select="substring-before(concat($list, ' '), ' ')"/></xsl:call-template>
      </xsl:variable>
      <xsl:if test="$first != ''">
        <xsl:element name="{$element}" namespace="org.omg.xmi.namespace.UML">
          <xsl:attribute name="xmi.idref"><xsl:value-of select="$first"/></xsl:attribute>
        </xsl:element>
      </xsl:if>
      <xsl:call-template name="id-refs">
        <xsl:with-param name="ids" select="substring-after($list, ' ')"/>
        <xsl:with-param name="element" select="$element"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!--
    The same for a reference property, applied to its attribute (a list of ids) and to its
    elements' xmi:idref: one id needs no list to be made and taken apart.
  -->
  <xsl:template match="@*" mode="id-refs">
    <xsl:call-template name="id-refs"><xsl:with-param name="ids" select="."/></xsl:call-template>
  </xsl:template>

  <xsl:template match="@xmi:idref" mode="id-refs">
    <xsl:variable name="shown">
      <xsl:call-template name="shown-id"><xsl:with-param name="id" select="string(.)"/></xsl:call-template>
    </xsl:variable>
    <xsl:if test="$shown != ''"><UML:ModelElement xmi.idref="{$shown}"/></xsl:if>
  </xsl:template>

  <!-- What stands for the first id of the space-separated $ids shown in this file, or "". -->
  <xsl:template name="first-known-id">
    <xsl:param name="ids"/>
    <xsl:variable name="list" select="normalize-space($ids)"/>
    <xsl:if test="$list != ''">
      <xsl:variable name="first">
        <xsl:call-template name="shown-id"><xsl:with-param name="id" select="substring-before(concat($list, ' '), ' ')"/></xsl:call-template>
      </xsl:variable>
      <xsl:choose>
        <xsl:when test="$first != ''"><xsl:value-of select="$first"/></xsl:when>
        <xsl:otherwise>
          <xsl:call-template name="first-known-id">
            <xsl:with-param name="ids" select="substring-after($list, ' ')"/>
          </xsl:call-template>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:if>
  </xsl:template>

  <!--
    The same for the reference nodes $refs of a property (its attribute, a list, and its elements'
    xmi:idref): a single id, the common case, goes straight to shown-id.
  -->
  <xsl:template name="first-known-ref">
    <xsl:param name="refs"/>
    <xsl:choose>
      <xsl:when test="count($refs) = 1 and not(contains(normalize-space($refs), ' '))">
        <xsl:call-template name="shown-id"><xsl:with-param name="id" select="normalize-space($refs)"/></xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="first-known-id">
          <xsl:with-param name="ids"><xsl:apply-templates select="$refs" mode="ids"/></xsl:with-param>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Text of a value expression or behaviour: its body, value, symbol or name. -->
  <xsl:template name="expression-text">
    <xsl:param name="expression" select="."/>
    <xsl:for-each select="$expression[1]">
      <xsl:choose>
        <xsl:when test="normalize-space(body) != ''"><xsl:value-of select="normalize-space(body)"/></xsl:when>
        <xsl:when test="normalize-space(@body) != ''"><xsl:value-of select="normalize-space(@body)"/></xsl:when>
        <xsl:when test="specification">
          <xsl:call-template name="expression-text"><xsl:with-param name="expression" select="specification"/></xsl:call-template>
        </xsl:when>
        <!--
          A time or duration: its expression; an interval: "min..max" of the values it refers to,
          which are never intervals themselves (a file whose interval refers to one would loop).
        -->
        <xsl:when test="expr">
          <xsl:call-template name="expression-text"><xsl:with-param name="expression" select="expr"/></xsl:call-template>
        </xsl:when>
        <xsl:when test="@min or @max">
          <xsl:variable name="min"><xsl:call-template name="expression-text"><xsl:with-param name="expression" select="id(@min)[not(@min or @max)]"/></xsl:call-template></xsl:variable>
          <xsl:variable name="max"><xsl:call-template name="expression-text"><xsl:with-param name="expression" select="id(@max)[not(@min or @max)]"/></xsl:call-template></xsl:variable>
          <xsl:if test="$min != '' or $max != ''"><xsl:value-of select="concat($min, '..', $max)"/></xsl:if>
        </xsl:when>
        <xsl:when test="@value"><xsl:value-of select="normalize-space(@value)"/></xsl:when>
        <xsl:when test="@symbol"><xsl:value-of select="normalize-space(@symbol)"/></xsl:when>
        <xsl:when test="@instance and id(@instance)/@name"><xsl:value-of select="id(@instance)/@name"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="normalize-space(@name)"/></xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <!-- The fragment of an outside reference, shown as a type name when it is one ("String"). -->
  <xsl:template name="href-name">
    <xsl:param name="href"/>
    <xsl:variable name="fragment" select="substring-after($href, '#')"/>
    <xsl:variable name="file" select="substring-before(concat($href, '#'), '#')"/>
    <xsl:choose>
      <xsl:when test="$fragment != '' and translate(substring($fragment, 1, 1), 'abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ', '') = ''
                      and translate($fragment, 'abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789', '') = ''">
        <xsl:value-of select="$fragment"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:variable name="name">
          <xsl:call-template name="after-last">
            <xsl:with-param name="text" select="$file"/>
            <xsl:with-param name="separator" select="'/'"/>
          </xsl:call-template>
        </xsl:variable>
        <xsl:value-of select="concat('type from ', $name)"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="after-last">
    <xsl:param name="text"/>
    <xsl:param name="separator"/>
    <xsl:choose>
      <xsl:when test="contains($text, $separator)">
        <xsl:call-template name="after-last">
          <xsl:with-param name="text" select="substring-after($text, $separator)"/>
          <xsl:with-param name="separator" select="$separator"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The fragment id of an href into the model file ("model.uml#_abc" is "_abc"; "#_abc" too). -->
  <xsl:template name="href-id">
    <xsl:param name="href"/>
    <xsl:value-of select="substring-after($href, '#')"/>
  </xsl:template>

</xsl:stylesheet>

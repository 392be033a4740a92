<?xml version="1.0" encoding="UTF-8"?>
<!--
  Diagrams of the XMI conversion: one node per diagram whose children are views of the elements drawn on
  it (see XMI-common.xsl for the id scheme), in each of the layout forms the common tools write.
  Talvora files the keys below in C++ as they are written here: see the note on keys in XMI-common.xsl.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <!--
    Views of model elements by the element's id. Diagram-interchange nodes and DiagramData views refer to
    their element through a reference element and are found through the "refs" key; see view-in.
  -->
  <xsl:key name="viewsByElement" match="XMI.content/*/*/*[@subject]" use="@subject"/>
  <xsl:key name="viewsByElement" match="pgml/group[@href]" use="@href"/>

  <!-- Diagrams kept inside the package they belong to, and pgml diagrams; the others are found through "refs". -->
  <xsl:key name="diagramsByOwner" match="XMI.extension/diagrams/diagram" use="ancestor::*[@xmi.id][1]/@xmi.id"/>
  <xsl:key name="diagramsByOwner" match="pgml" use="substring-after(@description, '|')"/>

  <!--
    Umbrello widgets, messages and edges by every id they carry: their own (localid), the element they
    show (xmi.id) and the widgets they join (widgetaid, widgetbid). Lookups keep the role and the diagram
    they want.
  -->
  <xsl:key name="umbrello" match="widgets/* | messages/* | associations/*" use="@xmi.id | @localid | @widgetaid | @widgetbid"/>

  <!--
    Views by diagram and element: "<diagram id>&#10;<element id>" (a line feed, which no id holds),
    so that finding an element's view on one diagram is one look-up, however many diagrams show it.
    The forms are those of view-in below; lifelines and messages are not views of their element.
  -->
  <xsl:key name="viewIn" match="widgets/*[@xmi.id][local-name() != 'objectwidget'] | associations/*[@xmi.id]"
           use="concat(ancestor::diagram[1]/@xmi.id, '&#10;', @xmi.id)"/>
  <xsl:key name="viewIn" match="XMI.content/*/*/*[@subject]"
           use="concat(ancestor::*[local-name() = 'Diagram'][1]/@xmi.id, '&#10;', @subject)"/>
  <xsl:key name="viewIn" match="pgml/group[@href]"
           use="concat('pgml-', count(../preceding-sibling::pgml) + 1, '&#10;', @href)"/>
  <xsl:key name="viewIn" match="mdElement[@xmi.id][elementID]"
           use="concat(ancestor::mdElement[parent::mdOwnedDiagrams][1]/@xmi.id, '&#10;', elementID/@xmi.idref)"/>
  <xsl:key name="viewIn" match="*[@xmi.id][*[local-name() = 'GraphElement.semanticModel']]"
           use="concat(ancestor::*[local-name() = 'Diagram'][1]/@xmi.id, '&#10;',
                       *[local-name() = 'GraphElement.semanticModel']/*[local-name() = 'Uml1SemanticModelBridge']/*/*/@xmi.idref)"/>

  <!-- ============================================================ diagrams -->

  <xsl:template name="diagram-id">
    <xsl:param name="diagram" select="."/>
    <xsl:for-each select="$diagram[1]">
      <xsl:choose>
        <xsl:when test="local-name() = 'pgml'">
          <xsl:value-of select="concat('pgml-', count(preceding-sibling::*[local-name()='pgml']) + 1)"/>
        </xsl:when>
        <xsl:otherwise><xsl:value-of select="@xmi.id"/></xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <!-- The diagrams that belong to the context element. -->
  <xsl:template name="owned-diagrams">
    <xsl:variable name="id" select="string(@xmi.id)"/>
    <xsl:apply-templates mode="diagram"
      select="key('diagramsByOwner', $id)
              | key('refs', $id)[local-name() = 'Diagram'][@owner = $id or *[local-name()='Diagram.owner']/*/*/*/@xmi.idref = $id]
              | key('refs', $id)[parent::mdOwnedDiagrams][parentID/@xmi.idref = $id]"/>
  </xsl:template>

  <!-- Id of the diagram that holds the context view. -->
  <xsl:template name="diagram-of-view">
    <xsl:choose>
      <xsl:when test="ancestor::diagram"><xsl:value-of select="ancestor::diagram[1]/@xmi.id"/></xsl:when>
      <xsl:when test="local-name() = 'group'"><xsl:value-of select="concat('pgml-', count(../preceding-sibling::pgml) + 1)"/></xsl:when>
      <xsl:when test="local-name() = 'mdElement'"><xsl:value-of select="ancestor::mdElement[parent::mdOwnedDiagrams][1]/@xmi.id"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="ancestor::*[local-name() = 'Diagram'][1]/@xmi.id"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="diagram-name-of-view">
    <xsl:choose>
      <xsl:when test="ancestor::diagram"><xsl:value-of select="ancestor::diagram[1]/@name"/></xsl:when>
      <xsl:when test="local-name() = 'group'"><xsl:value-of select="../@name"/></xsl:when>
      <xsl:when test="local-name() = 'mdElement'"><xsl:value-of select="ancestor::mdElement[parent::mdOwnedDiagrams][1]/@name"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="ancestor::*[local-name() = 'Diagram'][1]/@name"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!--
    generate-id() of the first view of element $id on diagram $diagram, or "" when the diagram does
    not show it. Lifelines are not views of their classifier: each is a view of its own.
  -->
  <xsl:template name="view-in">
    <xsl:param name="diagram"/>
    <xsl:param name="id"/>
    <xsl:value-of select="generate-id(key('viewIn', concat($diagram, '&#10;', $id))[1])"/>
  </xsl:template>

  <!-- Centre of the first view of element $id on $diagram along $axis; empty when there is none. -->
  <xsl:template name="view-centre-in">
    <xsl:param name="diagram"/>
    <xsl:param name="id"/>
    <xsl:param name="axis"/>
    <xsl:for-each select="key('viewIn', concat($diagram, '&#10;', $id))[1]">
      <xsl:call-template name="view-centre">
        <xsl:with-param name="view" select="."/>
        <xsl:with-param name="axis" select="$axis"/>
      </xsl:call-template>
    </xsl:for-each>
  </xsl:template>

  <!-- Id of the package or model a diagram belongs to. -->
  <xsl:template name="diagram-owner">
    <xsl:choose>
      <xsl:when test="local-name() = 'diagram' and ancestor::*[local-name()='XMI.extension']">
        <xsl:value-of select="ancestor::*[@xmi.id][1]/@xmi.id"/>
      </xsl:when>
      <xsl:when test="local-name() = 'Diagram' and @owner"><xsl:value-of select="@owner"/></xsl:when>
      <xsl:when test="local-name() = 'Diagram'">
        <xsl:value-of select="*[local-name()='Diagram.owner']/*/*/*/@xmi.idref"/>
      </xsl:when>
      <xsl:when test="local-name() = 'mdElement'"><xsl:value-of select="parentID/@xmi.idref"/></xsl:when>
      <xsl:when test="local-name() = 'pgml'"><xsl:value-of select="substring-after(@description, '|')"/></xsl:when>
    </xsl:choose>
  </xsl:template>

  <!-- Diagrams whose owner is not a package, model, state machine or collaboration; the root lists them. -->
  <xsl:template name="orphan-diagrams">
    <xsl:for-each select="//diagrams/diagram | (/XMI | /*/XMI)/XMI.content/*[local-name()='Diagram']
                          | (/XMI | /*/XMI)/XMI.extensions/mdOwnedDiagrams/mdElement | /*/pgml">
      <xsl:variable name="owner"><xsl:call-template name="diagram-owner"/></xsl:variable>
      <xsl:if test="not(key('id', $owner)[local-name()='Model' or local-name()='Package' or local-name()='Subsystem'
                    or local-name()='StateMachine' or local-name()='ActivityGraph' or local-name()='Collaboration'])">
        <xsl:apply-templates select="." mode="diagram"/>
      </xsl:if>
    </xsl:for-each>
  </xsl:template>

  <xsl:template match="*" mode="diagram">
    <xsl:variable name="id"><xsl:call-template name="diagram-id"/></xsl:variable>
    <xsl:variable name="kind">
      <xsl:call-template name="diagram-kind"/>
    </xsl:variable>
    <node id="{$id}" type="{$kind}">
      <xsl:call-template name="name-attribute"/>
      <xsl:call-template name="notes"/>
      <xsl:choose>
        <xsl:when test="local-name() = 'diagram'">
          <xsl:call-template name="umbrello-diagram">
            <xsl:with-param name="diagram" select="$id"/>
            <xsl:with-param name="kind" select="$kind"/>
          </xsl:call-template>
        </xsl:when>
        <xsl:otherwise>
          <xsl:call-template name="views">
            <xsl:with-param name="diagram" select="$id"/>
            <xsl:with-param name="views" select="*[local-name()='Diagram.element']/*[local-name()='DiagramElement']
                                                 | .//*[local-name()='GraphNode' or local-name()='GraphEdge']
                                                 | mdElement[@elementClass='DiagramView']//mdElement[elementID]
                                                 | self::*[local-name()='pgml']/*[local-name()='group'][@href]"/>
          </xsl:call-template>
        </xsl:otherwise>
      </xsl:choose>
    </node>
  </xsl:template>

  <xsl:template name="diagram-kind">
    <xsl:variable name="raw">
      <xsl:choose>
        <xsl:when test="local-name() = 'diagram'">
          <xsl:variable name="code" select="number(@type) mod 400"/>
          <xsl:choose>
            <xsl:when test="number(@type) &gt;= 400">
              <xsl:value-of select="substring-before(substring-after('|1=Use Case|2=Class|3=Sequence|4=Collaboration|5=State|6=Activity|7=Component|8=Deployment|',
                                    concat('|', $code, '=')), '|')"/>
            </xsl:when>
            <xsl:otherwise>
              <xsl:value-of select="substring-before(substring-after('|1=Class|2=Use Case|3=Sequence|4=Collaboration|5=State|6=Activity|7=Component|8=Deployment|9=Entity Relationship|',
                                    concat('|', $code, '=')), '|')"/>
            </xsl:otherwise>
          </xsl:choose>
        </xsl:when>
        <xsl:when test="@diagramType"><xsl:value-of select="@diagramType"/></xsl:when>
        <xsl:when test="local-name() = 'mdElement'"><xsl:value-of select="type"/></xsl:when>
        <xsl:when test="local-name() = 'Diagram'">
          <xsl:value-of select="*[local-name()='GraphElement.semanticModel']/*/@typeInfo"/>
        </xsl:when>
        <xsl:when test="local-name() = 'pgml'">
          <xsl:call-template name="last-segment">
            <xsl:with-param name="text" select="substring-before(concat(@description, '|'), '|')"/>
            <xsl:with-param name="separator" select="'.'"/>
          </xsl:call-template>
        </xsl:when>
      </xsl:choose>
    </xsl:variable>
    <xsl:call-template name="diagram-kind-name">
      <xsl:with-param name="kind" select="$raw"/>
    </xsl:call-template>
  </xsl:template>

  <!--
    Views of the model elements a diagram shows (EA, diagram interchange, DiagramData, pgml): elements
    first, in drawing order, then the relationships drawn between them.
  -->
  <xsl:template name="views">
    <xsl:param name="diagram"/>
    <xsl:param name="views"/>
    <xsl:for-each select="$views">
      <xsl:variable name="elementId" select="string((@subject | @href[local-name(..)='group']
                                             | elementID/@xmi.idref
                                             | *[local-name()='GraphElement.semanticModel']/*/*[local-name()='Uml1SemanticModelBridge.element']/*/@xmi.idref)[1])"/>
      <xsl:variable name="element" select="key('id', $elementId)[1]"/>
      <xsl:if test="$element and count(key('viewIn', concat($diagram, '&#10;', $elementId))[1] | .) = 1">
        <xsl:variable name="kind">
          <xsl:call-template name="view-kind"><xsl:with-param name="element" select="$element"/></xsl:call-template>
        </xsl:variable>
        <xsl:if test="$kind = 'node'">
          <xsl:call-template name="element-view">
            <xsl:with-param name="diagram" select="$diagram"/>
            <xsl:with-param name="element" select="$element"/>
            <xsl:with-param name="widget" select="."/>
          </xsl:call-template>
        </xsl:if>
      </xsl:if>
    </xsl:for-each>
    <xsl:for-each select="$views">
      <xsl:variable name="elementId" select="string((@subject | @href[local-name(..)='group']
                                             | elementID/@xmi.idref
                                             | *[local-name()='GraphElement.semanticModel']/*/*[local-name()='Uml1SemanticModelBridge.element']/*/@xmi.idref)[1])"/>
      <xsl:variable name="element" select="key('id', $elementId)[1]"/>
      <xsl:if test="$element and count(key('viewIn', concat($diagram, '&#10;', $elementId))[1] | .) = 1">
        <xsl:call-template name="relationship-view">
          <xsl:with-param name="diagram" select="$diagram"/>
          <xsl:with-param name="element" select="$element"/>
        </xsl:call-template>
      </xsl:if>
    </xsl:for-each>
  </xsl:template>

  <!-- "node" for an element drawn as a box, "relationship" for one drawn as a line, "" otherwise. -->
  <xsl:template name="view-kind">
    <xsl:param name="element"/>
    <xsl:for-each select="$element">
      <xsl:variable name="ln" select="local-name()"/>
      <xsl:variable name="type" select="substring-before(substring-after($nodeTypes, concat('|', $ln, '=')), '|')"/>
      <xsl:choose>
        <xsl:when test="$type = 'Association' or $type = 'Link' or $type = 'Generalization' or $type = 'Dependency'
                        or $type = 'Abstraction' or $type = 'Usage' or $type = 'Permission' or $type = 'Binding'
                        or $type = 'Include' or $type = 'Extend'">relationship</xsl:when>
        <xsl:when test="$ln = 'Class' and @name = 'EARootClass' and @isRoot = 'true'"/>
        <xsl:when test="$type != '' or $ln = 'EAStub'">node</xsl:when>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="relationship-view">
    <xsl:param name="diagram"/>
    <xsl:param name="element"/>
    <xsl:for-each select="$element">
      <xsl:variable name="type" select="substring-before(substring-after($nodeTypes, concat('|', local-name(), '=')), '|')"/>
      <xsl:choose>
        <xsl:when test="$type = 'Association' or $type = 'Link'">
          <xsl:call-template name="association-node"><xsl:with-param name="diagram" select="$diagram"/></xsl:call-template>
        </xsl:when>
        <xsl:when test="not($fullRelationships) and contains('|Generalization|Dependency|Abstraction|Usage|Permission|Binding|Include|Extend|', concat('|', $type, '|'))">
          <xsl:call-template name="relationship-placeholder">
            <xsl:with-param name="diagram" select="$diagram"/>
            <xsl:with-param name="type" select="$type"/>
          </xsl:call-template>
        </xsl:when>
        <xsl:when test="$type = 'Generalization'">
          <xsl:call-template name="generalization-node"><xsl:with-param name="diagram" select="$diagram"/></xsl:call-template>
        </xsl:when>
        <xsl:when test="$type = 'Dependency' or $type = 'Abstraction' or $type = 'Usage' or $type = 'Permission'
                        or $type = 'Binding' or $type = 'Include' or $type = 'Extend'">
          <xsl:call-template name="dependency-node"><xsl:with-param name="diagram" select="$diagram"/></xsl:call-template>
        </xsl:when>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <!-- The view of model element $element drawn by $widget on $diagram. -->
  <xsl:template name="element-view">
    <xsl:param name="diagram"/>
    <xsl:param name="element"/>
    <xsl:param name="widget"/>
    <xsl:variable name="x"><xsl:call-template name="view-centre"><xsl:with-param name="view" select="$widget"/><xsl:with-param name="axis" select="'x'"/></xsl:call-template></xsl:variable>
    <xsl:variable name="y"><xsl:call-template name="view-centre"><xsl:with-param name="view" select="$widget"/><xsl:with-param name="axis" select="'y'"/></xsl:call-template></xsl:variable>
    <xsl:for-each select="$element">
      <xsl:variable name="type"><xsl:call-template name="element-type"/></xsl:variable>
      <node id="{concat($diagram, '/', @xmi.id)}" type="{$type}">
        <xsl:choose>
          <xsl:when test="local-name() = 'Comment'">
            <xsl:variable name="body"><xsl:call-template name="comment-body"/></xsl:variable>
            <xsl:call-template name="comment-name"><xsl:with-param name="body" select="$body"/></xsl:call-template>
            <xsl:if test="normalize-space($body) != ''">
              <xsl:call-template name="note"><xsl:with-param name="text" select="$body"/></xsl:call-template>
            </xsl:if>
          </xsl:when>
          <xsl:otherwise>
            <!-- the features and notes stay with the definition, which the view leads to -->
            <xsl:call-template name="node-name"><xsl:with-param name="type" select="$type"/></xsl:call-template>
            <xsl:call-template name="stereotypes"/>
          </xsl:otherwise>
        </xsl:choose>
        <xsl:call-template name="location">
          <xsl:with-param name="x" select="$x"/>
          <xsl:with-param name="y" select="$y"/>
        </xsl:call-template>
        <!-- first, so that a neighbour on the diagram in the same direction takes the compass slot -->
        <connection href="{@xmi.id}" relationship="Definition"/>
        <xsl:call-template name="element-connections">
          <xsl:with-param name="diagram" select="$diagram"/>
        </xsl:call-template>
        <xsl:if test="local-name($widget) != 'DiagramElement' and local-name($widget) != 'mdElement'
                      and local-name($widget) != 'group' and not(starts-with(local-name($widget), 'Graph'))">
          <xsl:call-template name="umbrello-edges">
            <xsl:with-param name="diagram" select="$diagram"/>
            <xsl:with-param name="widget" select="$widget"/>
          </xsl:call-template>
        </xsl:if>
      </node>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="location">
    <xsl:param name="x"/>
    <xsl:param name="y"/>
    <xsl:if test="string(number($x)) != 'NaN' and string(number($y)) != 'NaN'">
      <location x="{round(number($x))}" y="{round(number($y))}"/>
    </xsl:if>
  </xsl:template>

  <!-- A relationship view lies midway between the views of the first two elements it joins. -->
  <xsl:template name="midpoint">
    <xsl:param name="diagram"/>
    <xsl:param name="first"/>
    <xsl:param name="second"/>
    <xsl:variable name="ax"><xsl:call-template name="view-centre-in"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="id" select="$first"/><xsl:with-param name="axis" select="'x'"/></xsl:call-template></xsl:variable>
    <xsl:variable name="ay"><xsl:call-template name="view-centre-in"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="id" select="$first"/><xsl:with-param name="axis" select="'y'"/></xsl:call-template></xsl:variable>
    <xsl:variable name="bx"><xsl:call-template name="view-centre-in"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="id" select="$second"/><xsl:with-param name="axis" select="'x'"/></xsl:call-template></xsl:variable>
    <xsl:variable name="by"><xsl:call-template name="view-centre-in"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="id" select="$second"/><xsl:with-param name="axis" select="'y'"/></xsl:call-template></xsl:variable>
    <xsl:choose>
      <xsl:when test="string(number($ax)) != 'NaN' and string(number($bx)) != 'NaN'">
        <xsl:call-template name="location">
          <xsl:with-param name="x" select="(number($ax) + number($bx)) div 2"/>
          <xsl:with-param name="y" select="(number($ay) + number($by)) div 2"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="location">
          <xsl:with-param name="x" select="concat($ax, $bx)"/>
          <xsl:with-param name="y" select="concat($ay, $by)"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Centre of a drawn box along $axis ('x' or 'y'), in the form its tool writes; empty when unknown. -->
  <xsl:template name="view-centre">
    <xsl:param name="view"/>
    <xsl:param name="axis"/>
    <xsl:for-each select="$view[1]">
      <xsl:choose>
        <xsl:when test="@geometry and contains(@geometry, 'Left=')">
          <!-- in select expressions only: a variable with content is a small document of its own -->
          <xsl:variable name="geometry" select="concat(';', translate(@geometry, ' ', ''))"/>
          <xsl:variable name="lowKey" select="concat(substring(';Left=', 1, 6 * ($axis = 'x')), substring(';Top=', 1, 5 * ($axis != 'x')))"/>
          <xsl:variable name="highKey" select="concat(substring(';Right=', 1, 7 * ($axis = 'x')), substring(';Bottom=', 1, 8 * ($axis != 'x')))"/>
          <xsl:value-of select="(number(substring-before(substring-after($geometry, $lowKey), ';'))
                                 + number(substring-before(substring-after($geometry, $highKey), ';'))) div 2"/>
        </xsl:when>
        <xsl:when test="@geometry or geometry or (local-name() = 'group' and contains(@description, '['))">
          <xsl:variable name="text">
            <xsl:choose>
              <xsl:when test="local-name() = 'group'"><xsl:value-of select="substring-before(substring-after(@description, '['), ']')"/></xsl:when>
              <xsl:otherwise><xsl:value-of select="(@geometry | geometry)[1]"/></xsl:otherwise>
            </xsl:choose>
          </xsl:variable>
          <!-- "x, y, w, h"; an edge's "x1, y1; x2, y2; ..." has no box -->
          <xsl:if test="not(contains($text, ';'))">
            <xsl:variable name="position"><xsl:call-template name="list-item"><xsl:with-param name="list" select="$text"/><xsl:with-param name="n" select="1 + ($axis = 'y')"/></xsl:call-template></xsl:variable>
            <xsl:variable name="size"><xsl:call-template name="list-item"><xsl:with-param name="list" select="$text"/><xsl:with-param name="n" select="3 + ($axis = 'y')"/></xsl:call-template></xsl:variable>
            <xsl:value-of select="number($position) + number(concat('0', $size)) div 2"/>
          </xsl:if>
        </xsl:when>
        <xsl:when test="local-name() = 'GraphNode'">
          <xsl:variable name="n" select="1 + ($axis = 'y')"/>
          <xsl:value-of select="sum(ancestor-or-self::*[local-name()='GraphNode']/*[local-name()='GraphElement.position']/*[position() = $n])
                                + number(concat('0', *[local-name()='GraphNode.size']/*[position() = $n])) div 2"/>
        </xsl:when>
        <xsl:when test="$axis = 'x' and @x">
          <xsl:value-of select="number(@x) + number(concat('0', @width)) div 2"/>
        </xsl:when>
        <xsl:when test="$axis = 'y' and @y">
          <xsl:value-of select="number(@y) + number(concat('0', @height)) div 2"/>
        </xsl:when>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

</xsl:stylesheet>
